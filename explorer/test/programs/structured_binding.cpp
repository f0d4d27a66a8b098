// Structured bindings: names for the members of the object they are bound
// to through a reference, and for the members of a copy.
#include <iostream>

struct Point {
    int x = 0;
    double y = 0;
};

int main()
{
    Point point { 3, 4.5 };
    auto& [x, y] = point;
    x = 7;
    auto [cx, cy] = point;
    std::cout << x << " " << y << " " << cx + cy << std::endl;
}
