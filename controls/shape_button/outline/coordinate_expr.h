#pragma once

#include "common/rounding.h"

#include <cstdint>

namespace shape_button::outline {

// A coordinate of the outline tables, kept as the expression it is written as (W / 1.5 - 1,
// H - 1.5, 10, ...) so that it is evaluated in double and rounded once, at the end.
class CoordExpr {
public:
    enum class Term : std::uint8_t { None, Width, Height };

    constexpr CoordExpr(double constant) : m_offset(constant) {}
    constexpr CoordExpr(Term term, double divisor, double offset)
        : m_term(term), m_divisor(divisor), m_offset(offset) {}

    constexpr CoordExpr operator+(double constant) const {
        return {m_term, m_divisor, m_offset + constant};
    }
    constexpr CoordExpr operator-(double constant) const {
        return {m_term, m_divisor, m_offset - constant};
    }

    // width and height are the surface's size in pixels.
    int evaluate(double width, double height) const {
        return common::roundHalfEven(termValue(width, height) + m_offset);
    }

private:
    double termValue(double width, double height) const {
        switch (m_term) {
        case Term::Width:
            return width / m_divisor;
        case Term::Height:
            return height / m_divisor;
        case Term::None:
            break;
        }
        return 0;
    }

    Term m_term = Term::None;
    double m_divisor = 1;
    double m_offset = 0;
};

// The width or the height of the surface, as it appears in the tables: W, W / 2, H - 1.5.
struct SizeTerm {
    CoordExpr::Term term;

    constexpr operator CoordExpr() const { return {term, 1, 0}; }
    constexpr CoordExpr operator/(double divisor) const { return {term, divisor, 0}; }
    constexpr CoordExpr operator+(double constant) const { return {term, 1, constant}; }
    constexpr CoordExpr operator-(double constant) const { return {term, 1, -constant}; }
};

// Only the geometry tables bring these into scope.
namespace size_terms {
inline constexpr SizeTerm W{CoordExpr::Term::Width};
inline constexpr SizeTerm H{CoordExpr::Term::Height};
} // namespace size_terms

struct PointExpr {
    CoordExpr x;
    CoordExpr y;
};

} // namespace shape_button::outline
