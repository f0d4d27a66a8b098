// Does not compile: one banner moved into another that already exists.
#include "banner.h"

#include <utility>

int main()
{
    Banner first;
    Banner second("Go");
    first = std::move(second);
}
