// Copying an object known only by a reference to its base, with a virtual
// clone(), and learning its kind, with dynamic_cast and typeid.
#include <iostream>
#include <memory>
#include <typeinfo>

namespace {

class Shape {
public:
    Shape() = default;
    virtual ~Shape() = default;
    Shape& operator=(const Shape&) = delete;
    Shape& operator=(Shape&&) = delete;

    virtual std::unique_ptr<Shape> clone() const = 0;
    virtual float area() const = 0;

protected:
    // For the derived classes' copies alone: a copy through the base would
    // slice.
    Shape(const Shape&) = default;
    Shape(Shape&&) = default;
};

class Square final : public Shape {
public:
    explicit Square(float newSide)
        : side(newSide)
    {
    }
    std::unique_ptr<Shape> clone() const override
    {
        return std::make_unique<Square>(*this);
    }
    float area() const override
    {
        return side * side;
    }

private:
    float side;
};

class Circle final : public Shape {
public:
    std::unique_ptr<Shape> clone() const override
    {
        return std::make_unique<Circle>(*this);
    }
    float area() const override
    {
        return 3.0F;
    }
};

void inspect(const Shape& shape)
{
    const std::unique_ptr<Shape> copy = shape.clone();
    const Shape& copied = *copy;
    std::cout << "a copy of area " << copied.area()
              << ", a Square: " << (typeid(copied) == typeid(Square));
    if (const auto* square = dynamic_cast<const Square*>(&shape)) {
        std::cout << ", its area as a Square " << square->area();
    }
    std::cout << std::endl;
}

} // namespace

int main()
{
    std::cout << std::boolalpha;
    inspect(Square(2.0F));
    inspect(Circle());
}
