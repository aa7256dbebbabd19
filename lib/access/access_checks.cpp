#include "access/access_checks.h"

namespace vexa {

void runAccessibilityChecks(Document&) {}  // Not built yet.

}  // namespace vexa
