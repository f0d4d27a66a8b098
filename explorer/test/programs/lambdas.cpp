// Two lambdas, one capturing by value and one by reference, and a member
// function of a class template: each call is a call of the program's own.
#include <iostream>

template <typename T>
class Box {
public:
    explicit Box(T held) : value(held) {}
    T get() const { return value; }

private:
    T value;
};

int main()
{
    int total = 0;
    const int step = 5;
    auto add = [&total](int amount) { total += amount; };
    auto scaled = [step](int n) {
        return n * step;
    };
    add(scaled(2));
    add(3);
    Box<int> box(total);
    std::cout << box.get() << "\n";
}
