// A virtual call through a reference, in a function that cannot tell the
// dynamic type of what it is given: another file of the program could
// derive a shape of its own from Shape and pass it in.
#include <iostream>

class Shape {
public:
    Shape() = default;
    virtual ~Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    Shape(Shape&&) = delete;
    Shape& operator=(Shape&&) = delete;

    virtual float area() const = 0;
};

class Square final : public Shape {
public:
    float area() const override
    {
        return side * side;
    }

private:
    float side = 2.0F;
};

float areaOf(const Shape& shape)
{
    return shape.area();
}

int main()
{
    const Square square;
    std::cout << "The area is " << areaOf(square) << std::endl;
}
