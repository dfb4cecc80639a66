// localStorage through the page: each call a text in and a text (or nothing) out.
#include "frontends/web/WebLocalStorage.h"

#include "frontends/web/WebPage.h"

extern "C" {
// Hands keys and texts to the page as C strings and passes the pointers it returns to
// WebPage::TakeText, which copies and frees them. Read also gets a status that tells what the
// returned text means.
char* tintrove_storage_read(const char* key, int* status);
char* tintrove_storage_write(const char* key, const char* text);
char* tintrove_storage_remove(const char* key);
}

namespace tintrove {

BrowserStorage::ReadStatus WebLocalStorage::Read(const std::string& key, std::string& text,
                                                 std::string& error) {
    // Starting at 2 makes a call that never sets the status count as failed.
    int status = 2;
    // Taken before the switch, so the buffer is freed whatever the status; the text is the item
    // for 0 and the error for the default case.
    std::string value = WebPage::TakeText(tintrove_storage_read(key.c_str(), &status));
    switch (status) {
    case 0:
        text = std::move(value);
        return ReadStatus::Found;
    case 1:
        return ReadStatus::Missing;
    default:
        error = std::move(value);
        return ReadStatus::Failed;
    }
}

std::string WebLocalStorage::Write(const std::string& key, const std::string& text) {
    return WebPage::TakeText(tintrove_storage_write(key.c_str(), text.c_str()));
}

std::string WebLocalStorage::Remove(const std::string& key) {
    return WebPage::TakeText(tintrove_storage_remove(key.c_str()));
}

} // namespace tintrove
