// Lambdas with captures, one moved into a std::function, one written over
// lines: the closures' constructors and destructors, which g++ writes, are
// frames of their own.
#include <functional>
#include <iostream>
#include <memory>
#include <string>

int main()
{
    std::string mine = "mine";
    auto owner = std::make_unique<int>(5);
    auto show = [mine, held = std::move(owner)] { std::cout << mine << *held << std::endl; };
    show();
    std::function<void()> later = [mine] { std::cout << mine << std::endl; };
    later();
    int count = 0;
    auto tally = [&count](int by) {
        count += by;
    };
    tally(2);
    std::cout << count << std::endl;
}
