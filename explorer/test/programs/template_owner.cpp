// A class template holding a value, and a car that owns its engine on the
// heap through a unique_ptr member.
#include <iostream>
#include <memory>
#include <string>

template <typename T>
class Box {
public:
    explicit Box(T v) : value(std::move(v)) {}
    const T& get() const { return value; }

private:
    T value;
};

class Engine {
public:
    explicit Engine(int hp) : horsepower(hp) { std::cout << "engine built" << std::endl; }
    ~Engine() { std::cout << "engine gone" << std::endl; }
    int horsepower;
};

class Car {
public:
    explicit Car(int hp) : engine(std::make_unique<Engine>(hp)) {}
    ~Car() { std::cout << "car gone" << std::endl; }
    std::unique_ptr<Engine> engine;
};

int main()
{
    Box<int> count(3);
    Box<std::string> label("red");
    Car car(90);
    std::cout << label.get() << " car, " << car.engine->horsepower << " hp, " << count.get() << std::endl;
}
