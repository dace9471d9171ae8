// A text model over a store of fixed 10-pixel glyphs and a window wide enough that nothing
// wraps, in the default colours, with the model's log lines on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/ansi_palette.h"
#include "display/text_scroll.h"
#include "display/text_store.h"
#include "display/text_test_support.h"
#include "util/debug_log.h"

template <class Model>
struct text_model_fixture : ::testing::Test {
  text_store store;
  text_scroll_hooks hooks;
  text_scroll scroll{store, hooks};
  Model model{store, scroll};
  void SetUp() override {
    debug_level = 3;
    set_ansi_scheme(ansi_scheme_default);
    set_fixed_widths(store, 10, 10);
    store.set_window_size(100000, 100);
  }
  void TearDown() override { set_ansi_scheme(ansi_scheme_default); }
  void feed(const std::string& bytes) { model.display_socket_data(bytes.data(), (int)bytes.size()); }
};
