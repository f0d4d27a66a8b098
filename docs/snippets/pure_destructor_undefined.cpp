// Does not link: a pure virtual destructor that no file defines, though
// every derived destructor calls it.
class Base {
public:
    Base() = default;
    virtual ~Base() = 0;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    Base(Base&&) = delete;
    Base& operator=(Base&&) = delete;
};

class Derived final : public Base { };

int main()
{
    const Derived derived;
}
