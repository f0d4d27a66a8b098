// Does not compile: a banner moved into another.
#include "banner.h"

#include <utility>

int main()
{
    Banner first;
    const Banner moved = std::move(first);
}
