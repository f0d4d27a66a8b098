// A vector of points that grows: each time it runs out of room it moves
// its elements to a bigger buffer.
#include <iostream>
#include <vector>

class Point {
public:
    Point(int px, int py) : x(px), y(py) { std::cout << "Point(" << x << ", " << y << ")" << std::endl; }
    Point(Point&& other) noexcept : x(other.x), y(other.y) { std::cout << "moved " << x << std::endl; }
    Point(const Point&) = delete;
    Point& operator=(const Point&) = delete;
    Point& operator=(Point&&) = delete;
    ~Point() { std::cout << "~Point " << x << std::endl; }

private:
    int x;
    int y;
};

int main()
{
    std::vector<Point> points;
    points.emplace_back(1, 2);
    points.emplace_back(3, 4);
    points.emplace_back(5, 6);
    std::cout << points.size() << " points" << std::endl;
}
