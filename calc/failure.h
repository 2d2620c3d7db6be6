// Failures that stop a running calculation. They carry their kind and, for
// a field read, the field and the text that could not be used, so the
// report can tell the user exactly what to correct.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/window.h"

namespace calc {

enum class FailureKind { NotANumber, DivisionByZero, Overflow, InvalidOperation };

class Failure : public std::runtime_error {
  public:
    FailureKind kind() const { return kind_; }
    // The field whose text was being read when the failure happened, if any.
    const std::optional<FieldRef>& field() const { return field_; }
    const std::string& text() const { return text_; }
    void setSource(FieldRef field, std::string text) {
        field_ = field;
        text_ = std::move(text);
    }

  protected:
    Failure(FailureKind kind, const std::string& what, std::string text = {})
        : std::runtime_error(what), kind_(kind), text_(std::move(text)) {}

  private:
    FailureKind kind_;
    std::optional<FieldRef> field_;
    std::string text_;
};

// A text that is not a number.
class ConversionFailure : public Failure {
  public:
    explicit ConversionFailure(std::string text)
        : Failure(FailureKind::NotANumber, "not a number: " + text, std::move(text)) {}
};

// Division by zero, overflow or an operation with no defined result.
class ArithmeticFailure : public Failure {
  public:
    explicit ArithmeticFailure(FailureKind kind) : Failure(kind, KindName(kind)) {}

  private:
    static const char* KindName(FailureKind kind);
};

// A failing text as the report quotes it: at most its first `limit` Unicode
// characters (of UTF-8 text, never part of one) and its whole length in
// characters, so that a pasted page still makes a readable report.
struct TextExcerpt {
    std::string head;
    std::size_t characters = 0;
    bool cut = false;
};
TextExcerpt Excerpt(std::string_view text, std::size_t limit = 60);

// Every text a message quotes from a box or a file goes through these: laid
// out whole, a pasted page would freeze the message for seconds. The
// excerpt, with "…" when cut:
std::string ShortText(std::string_view text);
// Between quotes, with the whole length when cut: "\"abc…\" (70.000 caracteres)".
std::string QuotedText(std::string_view text);

}  // namespace calc
