#include "calc/report_name.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace calc {

namespace {

constexpr std::size_t kMostSlugCharacters = 60;

// The unaccented letters of U+00C0..U+00FF and U+0100..U+017F; '-' where
// there is none, '*' where a pair of letters stands for one.
constexpr std::string_view kLatin1 =
    "aaaaaa*ceeeeiiii"   // U+00C0 À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    "dnooooo-ouuuuy**"   // U+00D0 Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    "aaaaaa*ceeeeiiii"   // U+00E0 à á â ã ä å æ ç è é ê ë ì í î ï
    "dnooooo-ouuuuy*y";  // U+00F0 ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
constexpr std::string_view kLatinExtendedA =
    "aaaaaaccccccccdd"   // U+0100 Ā ā Ă ă Ą ą Ć ć Ĉ ĉ Ċ ċ Č č Ď ď
    "ddeeeeeeeeeegggg"   // U+0110 Đ đ Ē ē Ĕ ĕ Ė ė Ę ę Ě ě Ĝ ĝ Ğ ğ
    "gggghhhhiiiiiiii"   // U+0120 Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ Ĩ ĩ Ī ī Ĭ ĭ Į į
    "ii**jjkkklllllll"   // U+0130 İ ı Ĳ ĳ Ĵ ĵ Ķ ķ ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    "lllnnnnnnnnnoooo"   // U+0140 ŀ Ł ł Ń ń Ņ ņ Ň ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    "oo**rrrrrrssssss"   // U+0150 Ő ő Œ œ Ŕ ŕ Ŗ ŗ Ř ř Ś ś Ŝ ŝ Ş ş
    "ssttttttuuuuuuuu"   // U+0160 Š š Ţ ţ Ť ť Ŧ ŧ Ũ ũ Ū ū Ŭ ŭ Ů ů
    "uuuuwwyyyzzzzzzs";  // U+0170 Ű ű Ų ų Ŵ ŵ Ŷ ŷ Ÿ Ź ź Ż ż Ž ž ſ

// What one character becomes: ASCII letters and digits, "-" for a
// separator, empty for a mark that only accents the letter before it.
std::string_view Unaccented(char32_t c) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view kDigits = "0123456789";
    if (c >= U'a' && c <= U'z') return kLetters.substr(c - U'a', 1);
    if (c >= U'A' && c <= U'Z') return kLetters.substr(c - U'A', 1);
    if (c >= U'0' && c <= U'9') return kDigits.substr(c - U'0', 1);
    // Combining accents, as in text typed or pasted already decomposed.
    if (c >= 0x300 && c <= 0x36F) return {};
    switch (c) {
        case 0xC6:
        case 0xE6:
            return "ae";
        case 0xDE:
        case 0xFE:
            return "th";
        case 0xDF:
            return "ss";
        case 0x132:
        case 0x133:
            return "ij";
        case 0x152:
        case 0x153:
            return "oe";
        default:
            break;
    }
    if (c >= 0xC0 && c <= 0xFF) return kLatin1.substr(c - 0xC0, 1);
    if (c >= 0x100 && c <= 0x17F) return kLatinExtendedA.substr(c - 0x100, 1);
    return "-";
}

// The code point starting at `text[at]` and its length in bytes, or nothing
// for a byte that does not start a valid UTF-8 sequence (then one byte long).
std::optional<char32_t> Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + extra >= text.size()) return std::nullopt;
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    length = extra + 1;
    return code;
}

// The obra in lower-case ASCII letters and digits joined by hyphens; empty
// when nothing is left.
std::string Slug(std::string_view work) {
    std::string slug;
    for (std::size_t at = 0, length = 1; at < work.size(); at += length) {
        const std::optional<char32_t> code = Decode(work, at, length);
        const std::string_view part = code ? Unaccented(*code) : std::string_view("-");
        if (part == "-" && !slug.empty() && slug.back() == '-') continue;
        slug += part;
    }
    // Cut first, then trimmed: a leading separator counts towards the length.
    if (slug.size() > kMostSlugCharacters) slug.resize(kMostSlugCharacters);
    const std::size_t first = slug.find_first_not_of('-');
    if (first == std::string::npos) return {};
    return slug.substr(first, slug.find_last_not_of('-') + 1 - first);
}

}  // namespace

std::string ReportFileName(std::string_view work) {
    const std::string slug = Slug(work);
    return slug.empty() ? std::string(kDefaultReportFileName) : "memorial-" + slug + ".pdf";
}

std::string ProjectFileName(std::string_view work) {
    const std::string slug = Slug(work);
    return slug.empty() ? std::string(kDefaultProjectFileName) : slug + ".varnelo";
}

}  // namespace calc
