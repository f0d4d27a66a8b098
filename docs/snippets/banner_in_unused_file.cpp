// A file of which main uses nothing, with a banner outside any function.
#include "banner.h"

namespace {

const Banner elsewhere("Rust");

} // namespace
