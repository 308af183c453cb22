// The blank-separated words of a Cabrillo record, as the log targets read them.
#pragma once

#include "Check.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The words of a record, blank by blank: the first is "QSO:", the next three frequency, mode and date.
UNTRACED inline std::vector<std::string> PlainWords(std::string_view record)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : record) {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        } else if (words.empty()) {
            words.push_back("");  // a record led by a blank has an empty first word
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace fuzz
