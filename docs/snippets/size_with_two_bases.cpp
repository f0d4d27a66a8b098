// The sizes of a derived class that overrides its base's virtual function,
// of one with two bases that each have one, and of one derived virtually:
// the first holds one vtable pointer, its base's, the second two, one in
// each base part, and the third two, its own and its base part's.
#include <iostream>

namespace {

struct Paid {
    Paid() = default;
    virtual ~Paid() = default;
    Paid(const Paid&) = delete;
    Paid& operator=(const Paid&) = delete;
    Paid(Paid&&) = delete;
    Paid& operator=(Paid&&) = delete;

    float pay = 0.0F;
    virtual float getPay() const
    {
        return pay;
    }
};

struct Rated {
    Rated() = default;
    virtual ~Rated() = default;
    Rated(const Rated&) = delete;
    Rated& operator=(const Rated&) = delete;
    Rated(Rated&&) = delete;
    Rated& operator=(Rated&&) = delete;

    float rate = 0.0F;
    virtual float getRate() const
    {
        return rate;
    }
};

struct Salaried final : Paid {
    float salary = 0.0F;
    float getPay() const override
    {
        return salary / 26;
    }
};

// Its Paid part lies where its vtable says, so it needs a pointer of its own.
struct SalariedVirtually final : virtual Paid {
    float salary = 0.0F;
    float getPay() const override
    {
        return salary / 26;
    }
};

struct Hourly final : Paid, Rated {
    float hours = 0.0F;
    float getPay() const override
    {
        return hours * getRate();
    }
};

const char* whereFrom(const void* part, const void* whole)
{
    return part == whole ? "at the object's own address" : "at another address";
}

} // namespace

int main()
{
    std::cout << "Paid: " << sizeof(Paid) << " bytes" << std::endl;
    std::cout << "Salaried: " << sizeof(Salaried) << " bytes" << std::endl;
    std::cout << "Rated: " << sizeof(Rated) << " bytes" << std::endl;
    std::cout << "Hourly: " << sizeof(Hourly) << " bytes" << std::endl;
    std::cout << "SalariedVirtually: " << sizeof(SalariedVirtually) << " bytes" << std::endl;
    const Hourly hourly;
    const Paid& paid = hourly;
    const Rated& rated = hourly;
    std::cout << "An Hourly's Paid part is " << whereFrom(&paid, &hourly) << std::endl;
    std::cout << "An Hourly's Rated part is " << whereFrom(&rated, &hourly) << std::endl;
    const SalariedVirtually salaried;
    const Paid& itsPaid = salaried;
    std::cout << "A SalariedVirtually's Paid part is " << whereFrom(&itsPaid, &salaried)
              << std::endl;
}
