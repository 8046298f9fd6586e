// The program's exception classes.
//
// `Exception` is the base class of the program's own errors; its message is
// an ANSI (Windows-1251) text. The derived classes stand for errors of the
// runtime: file input and output, conversion of texts to numbers and dates,
// settings writes and memory. The log shows a derived class with its name.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    // Reason: what the system said, when it refused (ANSI; empty otherwise).
    explicit Exception(std::string message, std::string reason = {})
        : message_(std::move(message)), reason_(std::move(reason)) {}
    ~Exception() override = default;

    // The class name as the log shows it ("Exception" for this class only).
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const std::string& Message() const noexcept { return message_; }
    const std::string& Reason() const noexcept { return reason_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::string reason_;
};

#define TRAMLO_EXCEPTION_CLASS(Name)                                      \
    class Name : public Exception {                                       \
    public:                                                               \
        using Exception::Exception;                                       \
        const char* ClassName() const noexcept override { return #Name; } \
    }

// File input and output ("Read beyond end of file" for a short read).
TRAMLO_EXCEPTION_CLASS(EInOutError);
// A file that cannot be opened or created.
TRAMLO_EXCEPTION_CLASS(EFOpenError);
// Text to number, date or time conversions.
TRAMLO_EXCEPTION_CLASS(EConvertError);
// Settings file writes ("Unable to write to %s").
TRAMLO_EXCEPTION_CLASS(EIniFileException);
// Memory exhausted while growing a block.
TRAMLO_EXCEPTION_CLASS(EOutOfMemory);

#undef TRAMLO_EXCEPTION_CLASS

// The message of a short read of a binary file.
inline constexpr const char* kReadBeyondEnd = "Read beyond end of file";
