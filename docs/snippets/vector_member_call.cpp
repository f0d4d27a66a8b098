// Does not compile, for each member function of a vector that may move or
// copy its elements: the tests build it once for each, with CALL defined as
// that call, such as -D'CALL=reserve(4)'.
#include "banner.h"

#include <vector>

int main()
{
    std::vector<Banner> banners(2);
    banners.CALL;
}
