// Test helper: captures what is written to std::cout, and where the stream
// was flushed, for as long as a CoutCapture lives.
#pragma once

#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

class CoutCapture {
public:
    CoutCapture()
        : saved(std::cout.rdbuf(&buffer))
    {
    }
    ~CoutCapture()
    {
        std::cout.rdbuf(saved);
    }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;
    CoutCapture(CoutCapture&&) = delete;
    CoutCapture& operator=(CoutCapture&&) = delete;

    // Everything written so far.
    std::string text() const
    {
        return buffer.text;
    }

    // The text written between one flush and the next, in order; text after
    // the last flush is not included.
    std::vector<std::string> flushedChunks() const
    {
        return buffer.chunks;
    }

private:
    // Unbuffered, so every character reaches it at once and every flush shows.
    class RecordingBuffer : public std::streambuf {
    public:
        std::string text;
        std::vector<std::string> chunks;

    protected:
        int_type overflow(int_type ch) override
        {
            if (!traits_type::eq_int_type(ch, traits_type::eof())) {
                text.push_back(traits_type::to_char_type(ch));
            }
            return traits_type::not_eof(ch);
        }
        std::streamsize xsputn(const char_type* s, std::streamsize count) override
        {
            text.append(s, static_cast<std::string::size_type>(count));
            return count;
        }
        int sync() override
        {
            chunks.push_back(text.substr(flushedLength));
            flushedLength = text.size();
            return 0;
        }

    private:
        std::string::size_type flushedLength = 0;
    };

    RecordingBuffer buffer;
    std::streambuf* saved;
};
