// The size of an object without and with a virtual function: the one with
// holds a vtable pointer too.
#include <iostream>

namespace {

struct Plain {
    float pay = 0.0F;
    float getPay() const
    {
        return pay;
    }
};

struct WithVirtual {
    WithVirtual() = default;
    virtual ~WithVirtual() = default;
    WithVirtual(const WithVirtual&) = delete;
    WithVirtual& operator=(const WithVirtual&) = delete;
    WithVirtual(WithVirtual&&) = delete;
    WithVirtual& operator=(WithVirtual&&) = delete;

    float pay = 0.0F;
    virtual float getPay() const
    {
        return pay;
    }
};

} // namespace

int main()
{
    std::cout << "Plain: " << sizeof(Plain) << " bytes" << std::endl;
    std::cout << "WithVirtual: " << sizeof(WithVirtual) << " bytes" << std::endl;
    std::cout << "a pointer: " << sizeof(void*) << " bytes" << std::endl;
}
