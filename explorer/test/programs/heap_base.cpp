// Shapes owned through their base class, on the heap: by a unique_ptr, and
// by the unique_ptrs a vector holds.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Builds two squares, uses each through a Shape pointer, and prints from the destructors so that
// the output shows when each one dies.
class Shape {
public:
    explicit Shape(std::string name) : label(std::move(name)) {}
    // Virtual because the owners delete through Shape*: ~Square runs first, then this; without it
    // that delete would be undefined behaviour.
    virtual ~Shape() { std::cout << "~Shape " << label << std::endl; }
    virtual double area() const = 0;
    const std::string& name() const { return label; }

private:
    std::string label;
};

class Square final : public Shape {
public:
    explicit Square(double s) : Shape("square"), side(s) {}
    ~Square() override { std::cout << "~Square" << std::endl; }
    double area() const override { return side * side; }

private:
    double side;
};

int main()
{
    std::unique_ptr<Shape> shape = std::make_unique<Square>(3.0);
    std::cout << shape->name() << " " << shape->area() << std::endl;
    // Destroys the square now, so both destructor lines come before "done"; shape is left null and
    // prints nothing at scope exit.
    shape.reset();
    std::cout << "done" << std::endl;
    // Still owns its square when main ends, so "~Square" and "~Shape square" are the last lines
    // printed.
    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.push_back(std::make_unique<Square>(2.0));
    std::cout << "area of the second: " << shapes[0]->area() << std::endl;
}
