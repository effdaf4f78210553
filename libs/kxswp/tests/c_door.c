/* The door of libkxswp compiles as C: its records, its point and its device context. */
#include <kxswp/kxswp.h>

int16_t CDoorMissingIsInvalid(void) {
  SwpPoint point = {0, 0};
  VdkDc* dc = 0;
  (void)point;
  (void)dc;
  return SwpYvalueIsValid(1.7976931348623e308);
}
