#pragma once
// A sink that accepts the first `limit` bytes and fails every write after
// that, for the writers' failure paths.

#include <cstddef>

#include "platform/Archive.h"

class FailingSink : public MemorySink {
  public:
    explicit FailingSink(std::size_t limit) : m_limit(limit) {}

    bool Write(const void* data, std::size_t size) override {
        if (bytes().size() + size > m_limit) {
            MemorySink::Write(data, m_limit - bytes().size());
            return false;
        }
        return MemorySink::Write(data, size);
    }

  private:
    std::size_t m_limit;
};
