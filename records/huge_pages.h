// Memory that a large list reads all over and in random order: the store's
// arena and the sort's working arrays. Aligned to a 2 MB huge page and, where
// the system has them on request, asked to be backed by huge pages, it
// costs far fewer misses in the address cache than on small pages.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/memory.h"

const std::size_t huge_page = std::size_t(2) << 20;

inline void *huge_allocate(std::size_t bytes)
{
    void *p = ::operator new(bytes, std::align_val_t(huge_page));
    prefer_huge_pages(p, bytes);
    return p;
}

inline void huge_release(void *p)
{
    ::operator delete(p, std::align_val_t(huge_page));
}

// A vector's allocator that takes huge pages for a vector of one or more.
template <typename T>
struct huge_page_allocator {
    using value_type = T;
    huge_page_allocator() = default;
    template <typename U>
    huge_page_allocator(const huge_page_allocator<U> &)
    {
    }
    T *allocate(std::size_t n)
    {
        if (n * sizeof(T) < huge_page)
            return std::allocator<T>().allocate(n);
        return static_cast<T *>(huge_allocate(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n)
    {
        if (n * sizeof(T) < huge_page)
            std::allocator<T>().deallocate(p, n);
        else
            huge_release(p);
    }
    // An item made without a value is left unset, not zeroed: each working
    // array of the sort is written item by item before it is read, and
    // clearing it first was one more pass over memory touched for the
    // first time.
    template <typename U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const huge_page_allocator<U> &) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const huge_page_allocator<U> &) const
    {
        return false;
    }
};

// The sort's working arrays; resized, their new items are left unset.
template <typename T>
using scratch = std::vector<T, huge_page_allocator<T>>;
