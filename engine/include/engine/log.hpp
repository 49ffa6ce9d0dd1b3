// The debug log: diagnostic lines, kept for the play scripts and echoed to a sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace eng
