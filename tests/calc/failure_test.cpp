/*
 * Checks Excerpt on a table of texts: the head keeps the first 60 characters whole, a UTF-8
 * character of two to four bytes counting as one, while characters counts the whole text and cut
 * says whether anything was left out.
 */
#include "calc/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace calc {
namespace {

TEST(Excerpt, CutsAfterTheLimitNeverInsideACharacter) {
    const std::string sixty(60, '7');
    const struct {
        const char* what;
        std::string text;
        std::string head;
        std::size_t characters;
        // characters counts the whole text, not the head: for 59 letters and "çã" it is 61, while
        // the head ends after "ç", its 60th character.
        bool cut;
    } rows[] = {
        {"empty", "", "", 0, false},
        {"short", "12a", "12a", 3, false},
        {"exactly the limit", sixty, sixty, 60, false},
        {"one over", sixty + "8", sixty, 61, true},
        // "ç" takes two bytes, "€" three and "𝄞" four: each counts once.
        {"accents within the limit", std::string(58, 'a') + "çã", std::string(58, 'a') + "çã", 60,
         false},
        {"two-byte character at the edge", std::string(59, 'a') + "çã", std::string(59, 'a') + "ç",
         61, true},
        {"three-byte character after the edge", sixty + "€", sixty, 61, true},
        {"four-byte character at the edge", std::string(59, 'a') + "𝄞𝄞", std::string(59, 'a') + "𝄞",
         61, true},
        {"a pasted page", std::string(32768, '9'), std::string(60, '9'), 32768, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const TextExcerpt excerpt = Excerpt(row.text);
        EXPECT_EQ(excerpt.head, row.head);
        EXPECT_EQ(excerpt.characters, row.characters);
        EXPECT_EQ(excerpt.cut, row.cut);
    }
}

}  // namespace
}  // namespace calc
