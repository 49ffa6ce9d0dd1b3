// Where the star popup meets its neighbours: the achievements, which take each finished game's
// result, and the recipe book, which owns the Book-mode ratings (`Book_Checking_Controller` sets
// `bookRating` while it is live; empty, no rating object is shown and the popup still finishes).
#pragma once

#include <functional>
#include <string>

#include "engine/object.hpp"

namespace game::stars {

enum class BookRating { Fair, Good, Excellent };

struct Hooks {
    // Takes the reports in place of `AchievementUpdater` (which is used when this is empty).
    static inline std::function<void(const std::string& name, float value)> achievementAdd;
    // The rating object of the book (`Excellent`, `Good`, `Fair` of `Book_Checking_Controller`).
    static inline std::function<eng::GameObject*(BookRating)> bookRating;
};

// The stars of an Order-mode total: three above 7, two above 4 up to 7, one otherwise.
int forOrderTotal(float total);
// The stars and rating of a Book-mode fill (0 to 1). Three from 0.7, one up to 0.4, two between:
// a fill just short of 0.7 is still "Good".
int forBookFill(float fill);
BookRating ratingForBookFill(float fill);
// The fill reported to the achievements: fill x 10 kept to two decimals.
float bookReport(float fill);

}  // namespace game::stars
