#include "calc/failure.h"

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
            break;
    }
    return "not a number";
}

}  // namespace calc
