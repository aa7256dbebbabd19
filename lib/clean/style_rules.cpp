#include "clean/style_rules.h"

namespace vexa {

// Not built yet: presentational markup is left as it is.
void cleanPresentation(Document&) {}

}  // namespace vexa
