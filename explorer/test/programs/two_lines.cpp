// A declaration over two lines, whose constructor is called from its second.
#include <iostream>

struct Label {
    int value;
    explicit Label(int v) : value(v) {}
    ~Label() {}  // user-provided, so each temporary is destroyed at the end of the declaration
};

class Pair {
public:
    Pair(Label first, Label second) : first_(first), second_(second) {}
    int first() const { return first_.value; }

private:
    Label first_;
    Label second_;
};

int main() {
    // clang-format off
    Pair pair{ Label{ 1 },
               Label{ 2 } };
    // clang-format on
    std::cout << pair.first() << std::endl;
}
