// Does not compile: a copy of a banner.
#include "banner.h"

int main()
{
    const Banner first;
    const Banner copy = first;
}
