// A model, not Banner: a class like it whose constructor from a string is
// not explicit, so braces around a string literal make one unasked.
#include <iostream>
#include <string>
#include <utility>

class Sign {
public:
    // Not explicit, on purpose: the conversion the page warns of.
    Sign(std::string text)
        : language(std::move(text))
    {
        std::cout << "Sign's Constructor" << std::endl;
        ++objectCount;
    }

    const std::string& getLanguage() const
    {
        return language;
    }
    static int getObjectCount()
    {
        return objectCount;
    }

private:
    std::string language;
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline int objectCount = 0;
};

namespace {

void show(const Sign& sign)
{
    std::cout << "I love " << sign.getLanguage() << std::endl;
}

} // namespace

int main()
{
    show({"Go"});
    std::cout << "The number of Sign objects is " << Sign::getObjectCount() << std::endl;
}
