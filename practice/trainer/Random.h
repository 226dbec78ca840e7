#pragma once

#include <QString>

#include <cstdint>

namespace practice {

// splitmix64: its output is fixed by the algorithm alone, so a seed gives the
// same tasks on every machine and with every standard library.
class Random
{
public:
    explicit Random(std::uint64_t state) : m_state(state) {}

    // The stream of one task: kind, level, seed and place in the sequence.
    static Random forTask(const QString &kind, const QString &level, std::uint64_t seed, int number);

    std::uint64_t next();
    // Uniform in [low, high], by rejection so that no value is favoured.
    std::int64_t range(std::int64_t low, std::int64_t high);
    bool chance(int percent) { return range(0, 99) < percent; }
    template<typename T>
    const T &pick(const T *values, int count) { return values[range(0, count - 1)]; }

private:
    std::uint64_t m_state;
};

} // namespace practice
