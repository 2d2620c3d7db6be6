/*
 * Turns arithmetic failure kinds into English names and cuts texts to a limited number of
 * characters for messages. Excerpt counts UTF-8 characters rather than bytes, so a cut never
 * splits a character. ShortText and QuotedText build on Excerpt, marking a cut with an ellipsis
 * and, when quoting, adding the full character count.
 */
#include "calc/failure.h"

#include "calc/numbers.h"

namespace calc {

const char* ArithmeticFailure::KindName(FailureKind kind) {
    switch (kind) {
        case FailureKind::DivisionByZero:
            return "division by zero";
        case FailureKind::Overflow:
            return "overflow";
        case FailureKind::InvalidOperation:
            return "invalid operation";
        case FailureKind::NotANumber:
            // NotANumber falls through to the final return, which also answers any value outside
            // the listed kinds.
            break;
    }
    return "not a number";
}

TextExcerpt Excerpt(std::string_view text, std::size_t limit) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    TextExcerpt excerpt;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!starts(text[i])) continue;
        // This fires once, at the first byte of the character after the first `limit` characters,
        // which is where the head ends. E.g. "ação" with limit 2 has characters starting at bytes
        // 0, 1, 3 and 5, so end is 3 and the head is "aç".
        if (excerpt.characters == limit) end = i;
        ++excerpt.characters;
    }
    // A text of exactly `limit` characters is kept whole and not marked as cut.
    excerpt.cut = excerpt.characters > limit;
    excerpt.head = text.substr(0, excerpt.cut ? end : text.size());
    return excerpt;
}

std::string ShortText(std::string_view text) {
    const TextExcerpt excerpt = Excerpt(text);
    return excerpt.head + (excerpt.cut ? "…" : "");
}

std::string QuotedText(std::string_view text) {
    const TextExcerpt excerpt = Excerpt(text);
    std::string quoted = "\"" + excerpt.head + (excerpt.cut ? "…\"" : "\"");
    if (excerpt.cut) quoted += " (" + GroupedCount(excerpt.characters) + " caracteres)";
    return quoted;
}

}  // namespace calc
