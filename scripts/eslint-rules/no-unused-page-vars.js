/**
 * A page script's top-level `var` that nothing in the file reads. The
 * top-level functions are the page's interface (its page object calls
 * them), so no-unused-vars checks local names only; a top-level variable
 * is the page's own and is checked here. Names that the configuration
 * declares as globals (the shared scripts' objects) are read by other
 * files and are left alone.
 */
"use strict";

module.exports = {
    meta: {
        type: "problem",
        docs: { description: "disallow top-level variables of a page script that are never read" },
        schema: []
    },
    create: function (context) {
        return {
            "Program:exit": function () {
                var scope = context.getScope();
                scope.variables.forEach(function (variable) {
                    if (variable.eslintImplicitGlobalSetting || variable.defs.length === 0)
                        return;
                    var onlyVars = variable.defs.every(function (def) { return def.type === "Variable"; });
                    if (!onlyVars)
                        return;
                    var read = variable.references.some(function (ref) { return ref.isRead(); });
                    if (!read)
                        context.report({
                            node: variable.defs[0].name,
                            message: "'{{name}}' is a top-level variable that nothing reads.",
                            data: { name: variable.name }
                        });
                });
            }
        };
    }
};
