package sparvel.utils { public native function getDefinitionByName(name:String):Object; }
