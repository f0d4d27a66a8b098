// Shapes of two classes kept in one vector through their base, each owned
// by a unique_ptr, and asked their area by a virtual call.
#include <iostream>
#include <memory>
#include <vector>

class Shape {
public:
    virtual ~Shape() = default;
    virtual double area() const = 0;

protected:
    Shape() = default;
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;
};

class Square final : public Shape {
public:
    explicit Square(double s) : side(s) {}
    double area() const override { return side * side; }

private:
    double side;
};

class Circle final : public Shape {
public:
    explicit Circle(double r) : radius(r) {}
    double area() const override { return 3.14159 * radius * radius; }

private:
    double radius;
};

int main()
{
    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.push_back(std::make_unique<Square>(2.0));
    shapes.push_back(std::make_unique<Circle>(1.0));
    shapes.push_back(std::make_unique<Square>(3.0));
    double total = 0;
    for (const auto& shape : shapes) total += shape->area();
    std::cout << "total area " << total << std::endl;
    shapes.erase(shapes.begin());
    std::cout << shapes.size() << " shapes left" << std::endl;
}
