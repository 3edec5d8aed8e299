/*
 * Declares the entry function of each command and lists them in one constant table of name,
 * synopsis and runner, which commands() hands out as a span. main matches its first argument
 * against the names in table order and prints the synopses in that same order for its usage text.
 * Adding a command therefore takes a declaration here, a table entry and a runner of the
 * Args-to-exit-status shape. If two entries shared a name, main would run only the first.
 */
#include "commands.h"

namespace tpjt {

// Each command runs in a file of its own, cmd_<name>.cpp.
int runPages(Args args);
int runCompress(Args args);
int runDecompress(Args args);
int runFeatures(Args args);
int runValues(Args args);
int runShow(Args args);
int runConvert(Args args);
int runValidate(Args args);
int runNew(Args args);
int runGet(Args args);
int runSet(Args args);
int runInstructions(Args args);

namespace {

// Commands join this table as the library grows, one line each.
constexpr Command kCommands[] = {
    {"pages", "pages TEXT [--min N] [--max N] [--flat]", runPages},
    {"compress", "compress IN OUT [--level N]", runCompress},
    {"decompress", "decompress IN OUT", runDecompress},
    {"features", "features", runFeatures},
    {"values", "values FEATURE", runValues},
    {"show", "show FILE [--dtd DIR]", runShow},
    {"convert",
     "convert IN --to tpif|stpif|tcap|persistent|ps|instructions -o OUT [--kind N] [--no-caps] [--dtd DIR] [--model N]",
     runConvert},
    {"validate", "validate FILE [--caps TCAP | --resources LIBRARY] [--model N] [--fix -o OUT] [--dtd DIR]",
     runValidate},
    {"new",
     "new --format tpif|persistent -o OUT [--set FEATURE=VALUE]... [--range FEATURE=LOWER-UPPER]... [SESSION OPTIONS]",
     runNew},
    {"get", "get FILE FEATURE [--index N] [SESSION OPTIONS]", runGet},
    {"set",
     "set FILE FEATURE=VALUE... [--set FEATURE=VALUE]... [--range FEATURE=LOWER-UPPER]... [--index N] "
     "[--to tpif|persistent] [-o OUT] [SESSION OPTIONS]",
     runSet},
    {"instructions", "instructions FILE [--kind tpif|ps] [-o OUT] [SESSION OPTIONS]", runInstructions},
};

} // namespace

// The span views a static array, so it stays valid for the whole run and callers may keep it.
std::span<const Command> commands() { return kCommands; }

} // namespace tpjt
