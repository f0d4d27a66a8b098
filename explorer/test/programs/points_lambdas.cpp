// An array of points, a static call count, and two lambdas: one captures
// by value, the other by reference.
#include <iostream>

struct Point {
    int x = 0;
    int y = 0;
};

int countCalls()
{
    static int calls = 0;
    return ++calls;
}

int main()
{
    Point pts[3];
    for (int i = 0; i < 3; ++i) pts[i] = Point{i, i * i};
    int total = 0;
    int offset = 5;
    auto shifted = [offset](int v) { return v + offset; };
    auto add = [&total](int v) { total += v; };
    for (const Point& p : pts) add(shifted(p.y));
    countCalls();
    std::cout << "total " << total << ", calls " << countCalls() << std::endl;
}
