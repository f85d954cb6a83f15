// Checks the cut ICU data library against what the text renderer needs of it: line breaks
// between Thai words (by the Thai dictionary), between Latin words, and character breaks.
// Linked as the game links ICU and run under Node; exit 0 when every case breaks as expected.
#include <stdio.h>
#include <string.h>
#include <unicode/ubrk.h>
#include <unicode/ustring.h>

static void breaks(UBreakIteratorType type, const char* utf8, char* out, size_t size) {
  UChar text[256];
  int32_t length = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strFromUTF8(text, 256, &length, utf8, -1, &err);
  UBreakIterator* it = ubrk_open(type, "", text, length, &err);
  if (U_FAILURE(err)) {
    snprintf(out, size, "%s", u_errorName(err));
    return;
  }
  out[0] = '\0';
  for (int32_t p = ubrk_first(it); p != UBRK_DONE; p = ubrk_next(it))
    snprintf(out + strlen(out), size - strlen(out), "%s%d", out[0] ? " " : "", p);
  ubrk_close(it);
}

int main(void) {
  const struct {
    UBreakIteratorType type;
    const char* text;
    const char* expected;
  } cases[] = {
      {UBRK_LINE, "ภาษาไทยเป็นภาษาที่สวยงาม", "0 4 7 11 15 18 24"},
      {UBRK_LINE, "Hello world, again", "0 6 13 18"},
      {UBRK_CHARACTER, "น้ำ", "0 3"},
  };
  int failed = 0;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    char got[512];
    breaks(cases[i].type, cases[i].text, got, sizeof got);
    if (strcmp(got, cases[i].expected) != 0) {
      fprintf(stderr, "icu data: \"%s\" breaks at %s, not %s\n", cases[i].text, got, cases[i].expected);
      failed = 1;
    }
  }
  return failed;
}
