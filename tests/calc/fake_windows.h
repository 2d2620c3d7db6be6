// An in-memory stand-in for the program's windows: it holds every field's
// text, starting from the windows' design texts, and records every call the
// calculations make, in order, as readable lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/failure.h"
#include "calc/window.h"

namespace calc_test {

class FakeWindows : public calc::Windows {
  public:
    FakeWindows() {
        for (const char* name : {"NPX", "NPY", "L", "B", "FCK", "TIPOCAREGA", "CARGA", "TX",
                                 "SUBASE", "MENSAGEM", "TXRESIST"}) {
            texts_[std::string("form1.") + name] = "";
        }
        // The hidden working fields start with their own names.
        for (const char* name :
             {"COEFTX", "COEFL", "COEFB", "COEFP", "COEFTX2", "TOTAL", "AREAFERRO", "DMAX"}) {
            texts_[std::string("form1.") + name] = name;
        }
        for (const char* name : {"HCALC", "HADOT", "DISTANCIA", "DISTADOT"}) {
            texts_[std::string("form2.") + name] = "";
        }
        texts_["form2.DIAMETRO"] = "DIAMETRO";
        texts_["form2.AREABITOLA"] = "AREABITOLA";
        texts_["form2.N"] = "N";
        texts_["form2.MENSAGEM"] = "Label3";
        // The mesh window's construction notes.
        texts_["form2.Label13"] =
            "A sub-base será em concreto magro com consumo de cimento de 150Kg/m3.";
        texts_["form2.Label14"] = "Verificar barras de transferencia e juntas de dilatação.";
        texts_["form2.Label2"] =
            "Malha simples deverá ser posicionada a 1/3 H da superfície e no caso de malha dupla, "
            "a malha inferior será posicionada a 3 cm da base.";
        for (const char* name : {"conorc", "PRECON", "orcaco", "PREACO", "ORCTOT"}) {
            texts_[std::string("form3.") + name] = "";
        }
        hidden_.insert("form1.MENSAGEM");
    }

    // Test set-up and inspection, by qualified name such as "form1.CARGA".
    void Set(const std::string& field, std::string text) { Slot(field) = std::move(text); }
    std::string Text(const std::string& field) { return Slot(field); }
    bool Visible(const std::string& field) {
        Slot(field);
        return !hidden_.contains(field);
    }
    void SetVisibleForTest(const std::string& field, bool visible) {
        Slot(field);
        if (visible) {
            hidden_.erase(field);
        } else {
            hidden_.insert(field);
        }
    }

    const std::vector<std::string>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // The qualified names of the written fields, in the order of the writes.
    std::vector<std::string> WrittenFields() const {
        std::vector<std::string> fields;
        for (const std::string& call : calls_) {
            if (call.starts_with("write ")) fields.push_back(call.substr(6, call.find('=') - 6));
        }
        return fields;
    }

    bool Called(std::string_view call) const {
        return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
    }

    // The last `count` calls, or all of them when there are fewer.
    std::vector<std::string> LastCalls(std::size_t count) const {
        return {calls_.end() - static_cast<std::ptrdiff_t>(std::min(count, calls_.size())),
                calls_.end()};
    }

    std::string ReadText(calc::FieldRef field) override {
        const std::string name = Qualified(field);
        calls_.push_back("read " + name);
        return Slot(name);
    }
    void WriteText(calc::FieldRef field, std::string_view text) override {
        const std::string name = Qualified(field);
        calls_.push_back("write " + name + "=" + std::string(text));
        Slot(name) = text;
    }
    void SetVisible(calc::FieldRef field, bool visible) override {
        const std::string name = Qualified(field);
        calls_.push_back((visible ? "show " : "hide-field ") + name);
        SetVisibleForTest(name, visible);
    }
    void OpenWindow(calc::Window window) override {
        calls_.push_back(std::string("open ") + calc::WindowName(window));
    }
    void HideWindow(calc::Window window) override {
        calls_.push_back(std::string("hide ") + calc::WindowName(window));
    }
    void FocusField(calc::FieldRef field) override {
        const std::string name = Qualified(field);
        calls_.push_back("focus " + name);
        Slot(name);
    }

  private:
    static std::string Qualified(calc::FieldRef field) {
        return std::string(calc::WindowName(field.window)) + "." + std::string(field.name);
    }

    // The real windows have every field, so an unknown name is a fault of the
    // code or of the test: report it and stop the calculation.
    std::string& Slot(const std::string& name) {
        auto found = texts_.find(name);
        if (found == texts_.end()) {
            ADD_FAILURE() << "no such field: " << name;
            throw std::logic_error("no such field: " + name);
        }
        return found->second;
    }

    std::map<std::string, std::string> texts_;
    std::set<std::string> hidden_;
    std::vector<std::string> calls_;
};

// Runs a calculation that must fail and returns its failure.
template <typename Run>
std::optional<calc::Failure> FailureOf(Run run) {
    try {
        run();
    } catch (const calc::Failure& failure) {
        return failure;
    }
    ADD_FAILURE() << "the calculation did not fail";
    return std::nullopt;
}

// The qualified name of the field a failure names, or "" when it names none.
inline std::string FailedField(const calc::Failure& failure) {
    if (!failure.field()) return "";
    return std::string(calc::WindowName(failure.field()->window)) + "." +
           std::string(failure.field()->name);
}

}  // namespace calc_test
