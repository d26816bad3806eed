// Two small catalogues held to the check of the program's own. Built with ZORV_REPEAT_WORD,
// the second row of each repeats the first row's word, once as it is and once in capitals, and
// both assertions must stop the build; without it the file must build.
#include "commands/command_catalogue.h"

namespace {

void fvoCmdNothing(edict_t*, const std::string*, std::string) {}

#ifdef ZORV_REPEAT_WORD
constexpr const char* ctxSecondWord = "z_first";
constexpr const char* ctxThirdWord = "Z_FIRST";
#else
constexpr const char* ctxSecondWord = "z_second";
constexpr const char* ctxThirdWord = "Z_THIRD";
#endif

constexpr tstCatalogueRow cstSameCase[] = {
    {"z_first", &fvoCmdNothing, cinWhereEither, 0, "The first."},
    {ctxSecondWord, &fvoCmdNothing, cinWhereEither, 0, "The second."},
};
static_assert(finRepeatedWordRow(cstSameCase) == -1, "a repeated word stops the build");

constexpr tstCatalogueRow cstOtherCase[] = {
    {"z_first", &fvoCmdNothing, cinWhereEither, 0, "The first."},
    {ctxThirdWord, &fvoCmdNothing, cinWhereEither, 0, "The third."},
};
static_assert(finRepeatedWordRow(cstOtherCase) == -1, "a word in capitals is the same word");

}  // namespace
