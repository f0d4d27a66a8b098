// A model of the employee after its base's destructor is made public and
// virtual: the derived destructor is virtual too, whether or not it says
// override, a delete through the base runs both, and the object, which held
// a vtable pointer already, is no larger.
#include <iostream>
#include <memory>
#include <type_traits>

namespace {

struct WithoutVirtualDestructor {
    virtual float pay() const = 0;

protected:
    ~WithoutVirtualDestructor() = default;
};

struct Base {
    Base() = default;
    virtual ~Base()
    {
        std::cout << "~Base" << std::endl;
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    Base(Base&&) = delete;
    Base& operator=(Base&&) = delete;
    virtual float pay() const = 0;
};

struct Derived final : Base {
    ~Derived() override
    {
        std::cout << "~Derived" << std::endl;
    }
    Derived() = default;
    Derived(const Derived&) = delete;
    Derived& operator=(const Derived&) = delete;
    Derived(Derived&&) = delete;
    Derived& operator=(Derived&&) = delete;
    float pay() const override
    {
        return 2000.0F;
    }
};

} // namespace

int main()
{
    std::cout << std::boolalpha << "Derived's destructor is virtual: "
              << std::has_virtual_destructor_v<Derived> << std::endl;
    std::cout << "no larger for it: " << (sizeof(WithoutVirtualDestructor) == sizeof(Base))
              << std::endl;
    const std::unique_ptr<Base> owner = std::make_unique<Derived>();
    std::cout << "pay " << owner->pay() << std::endl;
}
