// A shape that may be absent, and one that is one of two kinds.
#include <iostream>
#include <optional>
#include <variant>

struct Circle {
    double radius = 1;
};

struct Square {
    double side = 2;
};

int main()
{
    std::optional<Circle> maybe;
    maybe = Circle{3};
    std::variant<Circle, Square> shape = Square{4};
    {
        Square& sq = std::get<Square>(shape);
        sq.side = 5;
        std::cout << maybe->radius << " " << sq.side << std::endl;
    }
    shape = Circle{6};
    maybe.reset();
    std::cout << std::get<Circle>(shape).radius << " " << maybe.has_value() << std::endl;
}
