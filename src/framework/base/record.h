#pragma once

#include <string_view>

/// Declares a plain data record for JSON by field name. Write it once, after the type, in the
/// type's namespace, listing the fields in declaration order:
///
///     struct Economy { int c = 0; int ra = -1; int pc = 0; };
///     BROLT_RECORD(Economy, c, ra, pc)
///
/// The fields are written in this order and read back by name (framework/base/game_extension.h).
/// Fields may be bool, integers, float, double, std::string, enums (as their integer),
/// other records, std::vector, std::map with text or integer keys, and std::optional (null).
/// This header stays light: only code that converts includes the JSON library.
#define BROLT_RECORD(Type, ...)                                                         \
    [[maybe_unused]] constexpr std::string_view BroltRecordName(const Type*) {          \
        return #Type;                                                                   \
    }                                                                                   \
    template <class BroltVisitor, class BroltSelf>                                      \
    void BroltVisitRecordFields(BroltVisitor&& visitor, BroltSelf& self, const Type*) { \
        BROLT_RECORD_FOR_EACH(BROLT_RECORD_VISIT_FIELD, __VA_ARGS__)                    \
    }

#define BROLT_RECORD_VISIT_FIELD(field) visitor(#field, self.field);

// One macro call per field, up to 256 fields (each nesting level rescans four times).
#define BROLT_RECORD_PARENS ()
#define BROLT_RECORD_EXPAND(...) \
    BROLT_RECORD_EXPAND4(        \
        BROLT_RECORD_EXPAND4(BROLT_RECORD_EXPAND4(BROLT_RECORD_EXPAND4(__VA_ARGS__))))
#define BROLT_RECORD_EXPAND4(...) \
    BROLT_RECORD_EXPAND3(         \
        BROLT_RECORD_EXPAND3(BROLT_RECORD_EXPAND3(BROLT_RECORD_EXPAND3(__VA_ARGS__))))
#define BROLT_RECORD_EXPAND3(...) \
    BROLT_RECORD_EXPAND2(         \
        BROLT_RECORD_EXPAND2(BROLT_RECORD_EXPAND2(BROLT_RECORD_EXPAND2(__VA_ARGS__))))
#define BROLT_RECORD_EXPAND2(...) \
    BROLT_RECORD_EXPAND1(         \
        BROLT_RECORD_EXPAND1(BROLT_RECORD_EXPAND1(BROLT_RECORD_EXPAND1(__VA_ARGS__))))
#define BROLT_RECORD_EXPAND1(...) __VA_ARGS__
#define BROLT_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(BROLT_RECORD_EXPAND(BROLT_RECORD_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define BROLT_RECORD_FOR_EACH_HELPER(macro, first, ...) \
    macro(first) __VA_OPT__(BROLT_RECORD_FOR_EACH_AGAIN BROLT_RECORD_PARENS(macro, __VA_ARGS__))
#define BROLT_RECORD_FOR_EACH_AGAIN() BROLT_RECORD_FOR_EACH_HELPER
