/*
 * Holds the catalogue of scene builders and switches the world from one scene to the next. A load
 * request only records what is wanted; endOfFrame carries it out through loadNow, so objects are
 * not torn down in the middle of a frame's work. An async load does no work in the background: its
 * progress follows a timer, and the scene is built in one go when it activates. A plain load takes
 * precedence over an async one.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "world_hooks.hpp"

namespace eng {

void Scenes::add(std::string name, Builder build) {
    for (auto& e : catalogue_)
        if (e.name == name) {
            // Replacing the builder in place keeps the entry's build index unchanged.
            e.build = std::move(build);
            return;
        }
    catalogue_.push_back({std::move(name), std::move(build)});
}

int Scenes::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < catalogue_.size(); ++i)
        if (catalogue_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Scenes::nameAt(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= count()) return none;
    return catalogue_[static_cast<std::size_t>(buildIndex)].name;
}

void Scenes::load(std::string_view name) {
    if (!has(name)) {
        world_.log().write("Scene not found: " + std::string(name));
        return;
    }
    // A later request in the same frame overwrites this one, so only the last is loaded.
    pending_ = std::string(name);
}

void Scenes::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        world_.log().write("Scene not found: build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = nameAt(buildIndex);
}

std::shared_ptr<AsyncLoad> Scenes::loadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = std::string(name);
    if (!has(name)) {
        // Never reports progress, as a load of a missing scene would not.
        world_.log().write("Scene not found: " + std::string(name));
        op->cancelled = true;
        return op;
    }
    // Only one async load is tracked; the earlier one is marked cancelled so that whoever holds it
    // can tell it will not finish.
    if (async_) async_->cancelled = true;
    async_ = op;
    asyncElapsed_ = 0;
    return op;
}

std::shared_ptr<AsyncLoad> Scenes::loadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        world_.log().write("Scene not found: build index " + std::to_string(buildIndex));
        auto op = std::make_shared<AsyncLoad>();
        op->cancelled = true;
        return op;
    }
    return loadAsync(nameAt(buildIndex));
}

bool Scenes::loadNow(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        world_.log().write("Scene not found: " + std::string(name));
        return false;
    }
    WorldHooks::destroySceneObjects(world_, kKeptScene);
    // The id changes before the builder runs, so building and waking both use the new scene's id.
    // Waking waits until the whole scene is built.
    ++activeId_;
    activeName_ = std::string(name);
    WorldHooks::setBuilding(world_, true, activeId_);
    catalogue_[static_cast<std::size_t>(index)].build(world_);
    WorldHooks::setBuilding(world_, false, activeId_);
    WorldHooks::wakeScene(world_, activeId_);
    // Iterates over a copy, so a listener may add or remove listeners without upsetting this loop.
    auto listeners = sceneLoaded;
    for (auto& l : listeners) l(activeName_);
    return true;
}

void Scenes::endOfFrame(float realDelta) {
    if (!pending_.empty()) {
        // Emptied before loading, so a load requested by the builder or a listener stays pending
        // for the next end of frame.
        const std::string next = std::exchange(pending_, {});
        if (async_) {
            async_->cancelled = true;
            async_.reset();
        }
        loadNow(next);
        return;
    }
    if (!async_) return;
    if (async_->cancelled) {
        async_.reset();
        return;
    }
    asyncElapsed_ += realDelta;
    // Climbs to 0.9 and holds there until activation is allowed; halfway through kAsyncLoadSeconds
    // it reads 0.45.
    async_->progress = std::min(0.9f, 0.9f * asyncElapsed_ / kAsyncLoadSeconds);
    if (async_->progress >= 0.9f && async_->allowSceneActivation) {
        // Taken out of async_ first, so an async load started while the scene is being built is
        // not overwritten.
        auto op = std::move(async_);
        async_.reset();
        loadNow(op->scene);
        op->progress = 1;
        op->isDone = true;
    }
}

}  // namespace eng
