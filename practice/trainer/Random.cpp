#include "practice/trainer/Random.h"

#include <QByteArray>

namespace practice {

namespace {

// FNV-1a over the UTF-8 bytes: a stable hash, unlike qHash, which is seeded per process.
std::uint64_t stableHash(const QString &text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    const QByteArray bytes = text.toUtf8();
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

Random Random::forTask(const QString &kind, const QString &level, std::uint64_t seed, int number)
{
    Random mixer(seed ^ stableHash(kind + QLatin1Char('/') + level));
    const std::uint64_t base = mixer.next();
    Random task(base + static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ULL);
    task.next();
    return task;
}

std::uint64_t Random::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int64_t Random::range(std::int64_t low, std::int64_t high)
{
    // In unsigned arithmetic, so that even the full range does not overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    if (span == 0) // the whole 64-bit range
        return static_cast<std::int64_t>(next());
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do
        x = next();
    while (x >= limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + x % span);
}

} // namespace practice
