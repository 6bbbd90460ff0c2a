// Linked into every test program: the per-user data folder points into a temporary folder of
// this process, so no test can read or write the stored progress of the machine's user.
#include <stdlib.h>

#include "support/TempDir.h"

namespace {
struct IsolatedDataHome {
    testsupport::TempDir dir;
    IsolatedDataHome() { setenv("XDG_DATA_HOME", dir.path().c_str(), 1); }
};
const IsolatedDataHome gIsolatedDataHome;
}  // namespace
