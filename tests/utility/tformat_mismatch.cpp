// Must not compile: "%d" given a string.
#include "common/jobticket/utility/tformat.h"

int main() { return static_cast<int>(tarvo::tformat("%d", "text").size()); }
