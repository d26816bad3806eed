// Marks a function as an export of the library. Windows exports come from the generated
// module-definition file, which the link-time optimiser does not read: "used" keeps the
// functions that only that file names. ELF exports are listed in the generated version script
// and need default visibility.
#pragma once

#if defined(_WIN32)
#define ZORV_EXPORT extern "C" __attribute__((used))
#else
#define ZORV_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// A second export name for an exported function (the leading-underscore names).
#if defined(_WIN32)
#define ZORV_ALIAS(alias_name, target)
#else
// NOLINTBEGIN(bugprone-macro-parentheses): a declaration; decltype((target)) would be a reference
#define ZORV_ALIAS(alias_name, target) \
    extern "C" __attribute__((visibility("default"), alias(#target))) decltype(target) alias_name;
// NOLINTEND(bugprone-macro-parentheses)
#endif
