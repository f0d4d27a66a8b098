// Does not compile: a copy constructor declared "= default" in a class whose
// member cannot be copied, so the compiler defines it as deleted.
#include "banner.h"

class Stand {
public:
    Stand() = default;
    Stand(const Stand&) = default;

private:
    Banner banner;
};

int main()
{
    const Stand first;
    const Stand copy = first;
}
