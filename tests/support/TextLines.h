// Test helper: text split into its lines.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// The lines of text, without their line ends; a last line without one counts too.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}
