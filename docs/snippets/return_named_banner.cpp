// Does not compile: a named banner returned by value.
#include "banner.h"

namespace {

Banner makeBanner()
{
    Banner banner("Go");
    return banner;
}

} // namespace

int main()
{
    const Banner banner = makeBanner();
}
