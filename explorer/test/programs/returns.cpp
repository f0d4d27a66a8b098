// Functions that return values of several kinds, and one that returns nothing.
#include <iostream>
#include <string>

int square(int n)
{
    return n * n;
}

double half(double x)
{
    return x / 2;
}

std::string greeting(const std::string& name)
{
    return "hello, " + name;
}

bool even(int n)
{
    return n % 2 == 0;
}

void say(const std::string& text)
{
    std::cout << text << "\n";
}

int main()
{
    int nine = square(3);
    double part = half(5);
    say(greeting("Ada"));
    if (even(nine)) {
        say("even");
    }
    std::cout << nine << " " << part << "\n";
}
