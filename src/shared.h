#ifndef SHARED_H
#define SHARED_H

#include <mutex>

// A value read and written by several threads: every access copies under a lock,
// so callers keep the plain "x = v" and "T v = x" forms.
template<typename T>
class Shared
{
public:
    Shared() = default;
    Shared(const T &v) : m_value(v) {}
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

    Shared &operator=(const T &v)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = v;
        return *this;
    }
    T value() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    operator T() const { return value(); }

private:
    mutable std::mutex m_mutex; // std::mutex: visible to ThreadSanitizer
    T m_value{};
};

#endif // SHARED_H
