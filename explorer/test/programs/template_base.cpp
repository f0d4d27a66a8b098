// A class template over std::string as a base, built by a constructor whose
// initialisers stand on lines of their own, with a local in its body.
#include <iostream>
#include <string>
#include <utility>

template <typename T>
struct Holder {
    explicit Holder(T value)
        : held(std::move(value))
    {
    }
    T held;
};

struct Labelled : Holder<std::string> {
    explicit Labelled(std::string text, int times)
        : Holder<std::string>(std::move(text))
        , width(static_cast<int>(held.size()))
    {
        for (int shown = 0; shown < times; ++shown) {
            std::cout << "labelled " << held << std::endl;
        }
    }
    int width;
};

int main()
{
    Labelled tag("red", 2);
    std::cout << tag.held << " " << tag.width << std::endl;
}
