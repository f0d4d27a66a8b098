// A class whose first member is an object of another class: the car and its
// engine share an address, yet the car's own functions run on the car.
#include <iostream>

class Engine {
public:
    explicit Engine(int horsepower) : power(horsepower) {}
    ~Engine() { std::cout << "an engine of " << power << " stops" << std::endl; }
    int horsepower() const { return power; }

private:
    int power;
};

class Car {
public:
    Car(int power, int count) : engine(power), wheels(count) { std::cout << "a car is built" << std::endl; }
    ~Car() { std::cout << "a car of " << wheels << " wheels is gone" << std::endl; }
    int horsepower() const { return engine.horsepower(); }

private:
    Engine engine;
    int wheels;
};

int main()
{
    const Car small(60, 3);
    const Car big(200, 4);
    std::cout << small.horsepower() + big.horsepower() << std::endl;
}
