// Memory that a large list reads all over and in random order: the store's
// arena and the sort's working arrays. Aligned to a 2 MB huge page and, where
// the system has them on request, asked to be backed by huge pages, it
// costs far fewer misses in the address cache than on small pages.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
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

// The sort's working arrays.
template <typename T>
using scratch = std::vector<T, huge_page_allocator<T>>;
