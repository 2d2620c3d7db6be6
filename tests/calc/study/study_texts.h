// The study window filled as the tests fill it, its criteria, and plate
// sides worked out by hand from the rule a user is given.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/numbers.h"
#include "calc/study/study_inputs.h"

namespace calc_test {

inline constexpr const char* kAxle = "CONCENTRADA (EIXO)";
inline constexpr const char* kDistributed = "DISTRIBUIDA (M2)";

using BoxTexts = std::vector<std::pair<calc::StudyBox, const char*>>;

// The study window as a user fills it: the example's prices, then the case's texts.
inline calc::StudyTexts Texts(const char* lengthX, const char* widthY, const BoxTexts& boxes = {}) {
    calc::StudyTexts texts;
    texts[calc::StudyBox::LengthX] = lengthX;
    texts[calc::StudyBox::WidthY] = widthY;
    texts[calc::StudyBox::Price20] = "450";
    texts[calc::StudyBox::Price25] = "485";
    texts[calc::StudyBox::PriceSteel] = "7,8";
    texts[calc::StudyBox::PriceJoint] = "14";
    texts[calc::StudyBox::PriceSub] = "160";
    for (const auto& [box, text] : boxes) texts[box] = text;
    return texts;
}

inline calc::StudyCriteria Criteria(const calc::StudyTexts& texts,
                                    const calc::StudyLoadTexts& load) {
    auto read = calc::ReadStudyCriteria(texts, load);
    if (auto* error = std::get_if<calc::StudyInputError>(&read)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<calc::StudyCriteria>(read);
}

// Total ÷ plates rounded to the centimetre, halves up, on its 15-digit text.
inline std::string SideByHand(double total, int plates) {
    const std::string plain = calc::PlainNumberText(total / plates);
    const std::size_t comma = plain.find(',');
    std::string whole = plain.substr(0, comma);
    std::string fraction = comma == std::string::npos ? "" : plain.substr(comma + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    std::int64_t cents = std::stoll(whole + fraction.substr(0, 2));
    if (fraction[2] >= '5') ++cents;
    std::string text = std::to_string(cents / 100);
    const std::int64_t rest = cents % 100;
    if (rest != 0) {
        text += "," + std::string(rest < 10 ? "0" : "") + std::to_string(rest);
        if (text.back() == '0') text.pop_back();
    }
    return text;
}

}  // namespace calc_test
